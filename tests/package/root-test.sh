# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the tests that install or build packages in a fresh minimal
# Debian 12 root (scripts/fresh-root.sh). Meant to be sourced, with the tools
# the test needs besides debootstrap as arguments: skips (77) without root or
# one of them; makes the folders $work, for the test's own files, and $root,
# for the root, both removed again on exit; and defines in_root, besides the
# steps of tests/support/checks.sh.
if [ "$(id -u)" -ne 0 ]; then
    echo "needs root, to make a root with debootstrap and chroot into it: skipped"
    exit 77
fi
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
need_tools debootstrap "$@"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/fresh-root.sh"

work=$(mktemp -d)
root=$(mktemp -d -p "${TMPDIR:-/var/tmp}" orlavin-package-root.XXXXXX)
cleanup() {
    fresh_root_keep_debs "$root" || true
    fresh_root_remove "$root"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# in_root [--user NAME] CMD ARGS...: runs CMD in the root, as root or as the
# user NAME, with a plain environment; its output goes to $work/log, which is
# shown when it fails, with its status.
in_root() {
    local user=root home=/root
    if [ "$1" = --user ]; then
        user=$2 home=/home/$2
        shift 2
    fi
    chroot "$root" /usr/sbin/runuser -u "$user" -- /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        HOME="$home" DEBIAN_FRONTEND=noninteractive "$@" >"$work/log" 2>&1 || {
        local status=$?
        cat "$work/log"
        return $status
    }
}
