# Cross build for the phone's processor (64-bit ARM) on Debian: g++-aarch64-linux-gnu against the
# arm64 packages of the same libraries (multiarch: headers shared in /usr/include, libraries in
# /usr/lib/aarch64-linux-gnu), run under qemu-user (tools/install-deps.sh arm64).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The arm64 C library sits where the multiarch packages put it, so qemu finds its loader there.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
