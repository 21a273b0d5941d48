// The archive viewer takes the main window's controls it works on.
#include "viewer/archive_viewer.h"

namespace viewer {

ArchiveViewer::ArchiveViewer(const ViewerControls& controls)
    : window(controls.window),
      Text1(controls.Text1),
      Text2(controls.Text2),
      Text3(controls.Text3),
      cmdHlp(controls.cmdHlp),
      cmdNext(controls.cmdNext),
      cmdCopy(controls.cmdCopy),
      cmdOpen(controls.cmdOpen),
      Drive1(controls.Drive1),
      Dir1(controls.Dir1),
      File1(controls.File1),
      mnuOpt1(controls.mnuOpt1) {}

}  // namespace viewer
