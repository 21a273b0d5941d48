// Every resource and control ID of the program, shared by the resource script, the
// main window and the end-to-end tests that find controls by ID. No <windows.h>:
// the resource compiler and portable code include it too.
#pragma once

// Resources
#define IDI_KAPELU 1
#define IDM_FORM1 100

// Controls of Form1
#define IDC_TEXT3 1001
#define IDC_TEXT1 1002
#define IDC_TEXT2 1003
#define IDC_CMDHLP 1004
#define IDC_CMDNEXT 1005
#define IDC_CMDCOPY 1006
#define IDC_CMDOPEN 1007
#define IDC_DRIVE1 1008
#define IDC_DIR1 1009
#define IDC_FILE1 1010

// Menu items of Form1 (popups carry IDs too, so that each item can be found by one)
#define IDM_FILE 2001
#define IDM_END 2002
#define IDM_VIEW 2003
#define IDM_OPT 2004
#define IDM_OPT1 2005
#define IDM_FONT 2006
#define IDM_HELP 2007
#define IDM_README 2008
#define IDM_HELPCONTENTS 2009
#define IDM_HELPSEARCH 2010
#define IDM_HELPBAR1 2011
#define IDM_HELPABOUT 2012

// frmAbout, when it is built from resources
#define IDD_ABOUT 3000
