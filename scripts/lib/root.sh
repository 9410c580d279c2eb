# A fresh Debian 12 root (debootstrap's minbase) for the checks that install into one, with what
# a program in it needs mounted: scripts/package --check and scripts/fresh. Sourced; needs TOP.

# debootstrap and chroot live in sbin, which a root shell's PATH may lack.
PATH=$PATH:/usr/sbin:/sbin

# root_make ROOT LOG [PACKAGE...]: a new root in ROOT with the packages named besides minbase;
# Debian's packages for it are kept in build/debootstrap for the next one. False when it failed.
root_make() {
  local root=$1 log=$2 include=()
  shift 2
  [ $# -gt 0 ] && include=(--include="$(IFS=,; echo "$*")")
  root_remove "$root"
  mkdir -p "$root" "$TOP/build/debootstrap"
  debootstrap --variant=minbase --cache-dir="$TOP/build/debootstrap" "${include[@]}" bookworm "$root" \
    >"$log" 2>&1 || { tail -20 "$log" >&2; echo "debootstrap failed (see $log)" >&2; return 1; }
}

# root_mount ROOT: /proc, and the terminals, where sudo makes one of its own for each command.
root_mount() {
  mount -t proc proc "$1/proc" && mount --bind /dev/pts "$1/dev/pts"
}

root_umount() {
  local m
  for m in dev/pts proc; do
    if mountpoint -q "$1/$m" 2>/dev/null; then umount "$1/$m"; fi
  done
  return 0
}

# root_remove ROOT: deletes it, never through what is still mounted in it.
root_remove() {
  root_umount "$1"
  rm -rf --one-file-system "$1"
}
