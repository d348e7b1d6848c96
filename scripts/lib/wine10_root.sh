# shellcheck shell=bash
# A second Wine for the Windows tests: Debian 13's Wine 10, with its own
# virtual display server, the Japanese locale and fonts, in a root made from
# Debian's archive. Wine 10 is stricter than Debian 12's Wine 8 in ways real
# Windows is (it enters window procedures on a 4-byte-aligned stack; a
# program that declares no DPI awareness sees 96 DPI).
#
#   wine10_root_make     make the root if it is missing or of an older
#                        recipe (once per machine: about 1.2 GB and 3 to 5
#                        minutes; later runs and other clones reuse it)
#   wine10_root_bin      print the folder whose wine, wineserver, wineboot
#                        and Xvfb run the root's programs; put it first on
#                        PATH to run a command under Wine 10
#
# The root is $TAVUI_WINE10_ROOT, by default /var/cache/tavui/wine10-root:
# outside any clone, so that every clone and CI run on the machine share it.

WINE10_ROOT=${TAVUI_WINE10_ROOT:-/var/cache/tavui/wine10-root}
# Bumped when the package list changes: a root of another recipe is made anew.
WINE10_RECIPE=1
WINE10_SUITE=trixie
WINE10_PACKAGES=(wine wine32:i386 wine64 fonts-wine fonts-ipafont-gothic locales xvfb xauth)

wine10_log() { echo "wine10_root: $*" >&2; }

wine10_root_ready() {
  [ "$(cat "$WINE10_ROOT/.tavui-recipe" 2>/dev/null)" = "$WINE10_RECIPE" ]
}

# The Debian mirror the machine's apt uses (deb.debian.org when none is set).
wine10_mirror() {
  local uri
  uri=$(grep -hE '^(URIs:|deb )' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
    /etc/apt/sources.list.d/*.sources 2>/dev/null |
    grep -oE 'https?://[^ ]*/debian/?( |$)' | grep -v security | head -n 1 | tr -d ' ')
  echo "${uri:-http://deb.debian.org/debian}"
}

wine10_root_make() {
  wine10_root_ready && return 0
  mkdir -p "$(dirname "$WINE10_ROOT")"
  # Two runs on the machine wait for each other rather than make it twice.
  (
    flock 9
    wine10_root_ready && exit 0
    command -v debootstrap >/dev/null || {
      wine10_log "debootstrap is missing (scripts/setup installs it)"
      exit 1
    }
    local tmp=$WINE10_ROOT.new mirror
    mirror=$(wine10_mirror)
    rm -rf "$tmp" "$WINE10_ROOT"
    wine10_log "making a Debian $WINE10_SUITE root with Wine in $WINE10_ROOT from $mirror"
    debootstrap --variant=minbase "$WINE10_SUITE" "$tmp" "$mirror" >"$tmp.log" 2>&1 || {
      wine10_log "debootstrap failed; see $tmp.log"
      exit 1
    }
    cp -L /etc/resolv.conf "$tmp/etc/resolv.conf" 2>/dev/null || true
    (wine10_chroot "$tmp" /bin/sh -ec "
      dpkg --add-architecture i386
      apt-get update -qq
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ${WINE10_PACKAGES[*]}
      sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
      grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >>/etc/locale.gen
      locale-gen
      apt-get clean
    ") >>"$tmp.log" 2>&1 || {
      wine10_log "installing Wine in the root failed; see $tmp.log"
      exit 1
    }
    echo "$WINE10_RECIPE" >"$tmp/.tavui-recipe"
    mv "$tmp" "$WINE10_ROOT"
    mv "$tmp.log" "$WINE10_ROOT.log"
    wine10_log "made: $(du -sh "$WINE10_ROOT" 2>/dev/null | cut -f1)"
  ) 9>"$WINE10_ROOT.lock"
}

# wine10_chroot ROOT COMMAND...: COMMAND inside ROOT, in a mount namespace
# of its own (the mounts end with it), in the same working directory, with
# /dev, /proc, /sys, /tmp (X and wine server sockets) and the work tree
# seen as outside. Every step execs the next, so COMMAND keeps the caller's
# process id (Xvfb's lock file and wineserver's pid are the caller's).
wine10_chroot() {
  local root=$1 tree
  shift
  tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  ROOT=$root TREE=$tree exec unshare -m -- /bin/sh -ec '
    for d in dev proc sys tmp; do mount --rbind "/$d" "$ROOT/$d"; done
    mkdir -p "$ROOT$TREE"
    mount --bind "$TREE" "$ROOT$TREE"
    dir=$PWD
    exec chroot "$ROOT" /usr/bin/env PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
      /bin/sh -c "cd \"\$0\" 2>/dev/null || cd /; exec \"\$@\"" "$dir" "$@"
  ' wine10-chroot "$@"
}

wine10_root_bin() {
  echo "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine10-bin"
}
