#!/bin/sh
# Lets arm64 programs start arm64 programs under qemu-user: the tests that run the game binary,
# re-run themselves in a child or go through xvfb-run exec an arm64 file directly, which only
# works once the kernel hands such files to qemu-aarch64 (what Debian's qemu-user-binfmt sets up
# where systemd runs).
set -eu
dir=/proc/sys/fs/binfmt_misc
[ -e "$dir/qemu-aarch64" ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
[ -e "$dir/register" ] || $sudo mount -t binfmt_misc binfmt_misc "$dir" || true
if [ ! -e "$dir/register" ]; then
  echo "arm64-binfmt: this kernel cannot hand arm64 programs to qemu (no binfmt_misc);" \
       "the tests that start another program will fail" >&2
  exit 1
fi
# An arm64 ELF executable or shared object (the header's machine field 0xb7), run by qemu-aarch64.
printf '%s' ':qemu-aarch64:M::\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00:\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-aarch64:' |
  $sudo tee "$dir/register" >/dev/null
echo "arm64-binfmt: arm64 programs now start under /usr/bin/qemu-aarch64"
