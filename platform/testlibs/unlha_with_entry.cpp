// A stand-in for the archiver library: Unlha echoes its command text into the
// output buffer, as far as it fits with its NUL, and returns the text's length.
#include <windows.h>

#include <cstring>

extern "C" int WINAPI Unlha(HWND, LPCSTR command, LPSTR output, DWORD size) {
    const size_t length = std::strlen(command);
    if (size > 0) {
        const size_t copied = length < size ? length : size - 1;
        std::memcpy(output, command, copied);
        output[copied] = '\0';
    }
    return static_cast<int>(length);
}
