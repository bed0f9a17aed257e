#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test command as CI does, on what amounts to a brand-new Debian 12
# machine: a clean clone of HEAD and a read-only copy of ../shared beside it
# in a fresh minimal root, where .ci/run installs everything it needs itself.
# Nothing installed on this machine can hide a missing install step there.
# Before that, in a clone of its own, the README's "Installing" commands run
# there as written, after the run command alone, and the package they
# install is purged again. Needs root; the root is removed again afterwards,
# also when interrupted.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$repo/scripts/fresh-root.sh"

[ "$(id -u)" -eq 0 ] || { echo "scripts/test-fresh-root.sh needs root (chroot and mount)" >&2; exit 1; }
need_packages debootstrap git

start=$SECONDS
root=$(mktemp -d -p "${TMPDIR:-/var/tmp}" orlavin-fresh-root.XXXXXX)
child=""
cleanup() {
    [ -z "$child" ] || kill "$child" 2>/dev/null || true
    fresh_root_keep_debs "$root" || true
    fresh_root_remove "$root"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fresh_root_make "$root"
mkdir -p "$root/build" "$root/root/.cache/orlavin"
for clone in orlavin readme; do
    git clone -q --no-hardlinks "$repo" "$root/build/$clone"
    git -C "$root/build/$clone" checkout -q --detach "$(git -C "$repo" rev-parse HEAD)"
done
# The first block of commands of the README's "Installing", without their
# comments, after the run command, which says there is no display and ends.
{
    echo 'set -euxo pipefail'
    echo 'cd /build/readme'
    echo 'scripts/start.sh 2>/tmp/start.err || grep "needs a graphical display" /tmp/start.err'
    awk '/^## / { within = ($0 == "## Installing") } within && /^```/ { if (block++) exit; next } within && block' \
        "$root/build/readme/README.md" | sed 's/ *#.*//'
    echo 'apt-get purge -y -q orlavin'
} >"$root/build/readme-install.sh"
cp -a "$repo/../shared" "$root/build/shared"
chmod -R a-w "$root/build/shared" # as CI lays it
fresh_root_mount "$root"
# The package test inside makes roots of its own from the same cache.
mount --bind "$fresh_root_cache" "$root/root/.cache/orlavin"

env=(/usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root)
echo "Running the README's \"Installing\" in a fresh root ($(git -C "$repo" rev-parse --short HEAD)) ..."
# apt asks before it installs; the answer is yes.
chroot "$root" "${env[@]}" /bin/bash /build/readme-install.sh < <(yes) >"$root/build/readme-install.log" 2>&1 &
child=$!
status=0
wait "$child" || status=$?
child=""
if [ $status -ne 0 ]; then
    tail -n 50 "$root/build/readme-install.log"
    echo "The README's \"Installing\" failed (status $status) after $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s."
    exit $status
fi
rm -rf "$root/build/readme"
echo "Running .ci/run in a fresh root ($(git -C "$repo" rev-parse --short HEAD)) ..."
# Only what CI's environment has for certain. Run in the background, so that
# a signal reaches the traps at once rather than when the run ends.
chroot "$root" "${env[@]}" CI=true /bin/bash /build/orlavin/.ci/run </dev/null &
child=$!
status=0
wait "$child" || status=$?
child=""
echo "The fresh-root run ended with status $status after $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s."
exit $status
