# SPDX-License-Identifier: GPL-3.0-or-later
# Minimal Debian 12 roots to run things in as on a brand-new machine, shared
# by scripts/test-fresh-root.sh and the Debian package test. Meant to be
# sourced; everything here needs root.
#
# The root is made once with debootstrap from the mirror this machine's apt
# uses and kept as a tarball in the cache folder, with the .debs that later
# installs into such roots downloaded, so that the next root is ready in
# seconds. The cache is shared by every checkout on the machine: changes to
# it are made under a lock.

fresh_root_cache=${XDG_CACHE_HOME:-$HOME/.cache}/orlavin
fresh_root_tarball=$fresh_root_cache/bookworm-minbase.tar.gz
fresh_root_sources=/etc/apt/sources.list.d/debian.sources

# The URI of the stanza of debian.sources that serves bookworm itself.
fresh_root_mirror() {
    awk '/^URIs:/ { uri = $2 }
         /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == "bookworm") found = 1 }
         /^$/ { if (found && uri) { print uri; exit } uri = ""; found = 0 }
         END { if (found && uri) print uri }' "$fresh_root_sources" | head -n 1
}

# fresh_root_locked CMD ARGS...: runs CMD holding the cache's lock.
fresh_root_locked() {
    mkdir -p "$fresh_root_cache/debs"
    (
        flock 9
        "$@"
    ) 9>"$fresh_root_cache/lock"
}

fresh_root_bootstrap() {
    [ -s "$fresh_root_tarball" ] && return 0
    local mirror work
    mirror=$(fresh_root_mirror)
    [ -n "$mirror" ] || { echo "no bookworm mirror found in $fresh_root_sources" >&2; return 1; }
    echo "Making a minimal Debian 12 root from $mirror (once; kept in $fresh_root_cache) ..."
    work=$(mktemp -d -p "$fresh_root_cache")
    if ! debootstrap --variant=minbase bookworm "$work/root" "$mirror" >"$work/log" 2>&1; then
        cat "$work/log" >&2
        fresh_root_remove "$work/root" && rm -rf "$work"
        return 1
    fi
    # What debootstrap took from this machine or left behind is laid anew in
    # each root.
    rm -f "$work/root/etc/apt/sources.list" "$work/root/etc/resolv.conf" "$work/root/etc/hostname" \
        "$work/root"/var/cache/apt/archives/*.deb
    tar -C "$work/root" -czf "$work/root.tar.gz" .
    mv "$work/root.tar.gz" "$fresh_root_tarball"
    fresh_root_remove "$work/root" && rm -rf "$work"
}

# fresh_root_make DIR: unpacks a fresh root into the empty folder DIR, with
# this machine's apt sources and name server and the cached .debs.
fresh_root_make() {
    local root=$1
    fresh_root_locked fresh_root_bootstrap
    tar -C "$root" -xzf "$fresh_root_tarball"
    cp "$fresh_root_sources" "$root/etc/apt/sources.list.d/"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
    # Packages installed here must not start their services: nothing would
    # stop them, and they would keep the root's mounts busy.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    # The root is thrown away afterwards: dpkg need not wait for every file to
    # reach the disk.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
    fresh_root_locked fresh_root_copy_debs "$fresh_root_cache/debs" "$root/var/cache/apt/archives"
}

# fresh_root_keep_debs DIR: adds the .debs apt downloaded in DIR to the cache.
fresh_root_keep_debs() {
    fresh_root_locked fresh_root_copy_debs "$1/var/cache/apt/archives" "$fresh_root_cache/debs"
}

# Hard links where both folders are on one file system; a .deb is never
# changed in place, only replaced.
fresh_root_copy_debs() {
    local from=$1 to=$2 deb
    for deb in "$from"/*.deb; do
        [ -e "$deb" ] || continue
        [ -e "$to/${deb##*/}" ] && continue
        ln "$deb" "$to/" 2>/dev/null || cp "$deb" "$to/"
    done
}

# fresh_root_mount DIR: mounts what programs in the root expect of a running
# system. Every mount is private, so that none of them shows up in this
# machine's own tree where mounts are shared (as under systemd).
fresh_root_mount() {
    local root=$1
    mount --bind "$root" "$root"
    mount --make-private "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --bind /dev "$root/dev"
    mount --make-private "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount --make-private "$root/dev/pts"
    mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
}

# The mount points at or below DIR, deepest first.
fresh_root_mounts() {
    awk -v root="$1" '$5 == root || index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r
}

# fresh_root_umount DIR: ends whatever still runs in the root and unmounts
# everything below it.
fresh_root_umount() {
    local root=$1 signal pid link mount found
    for signal in TERM KILL; do
        found=false
        for pid in /proc/[0-9]*; do
            link=$(readlink "$pid/root" 2>/dev/null) || continue
            case $link in
            "$root" | "$root"/*) kill -s "$signal" "${pid#/proc/}" 2>/dev/null && found=true ;;
            esac
        done
        $found || break
        sleep 1
    done
    for mount in $(fresh_root_mounts "$root"); do
        umount "$mount" 2>/dev/null || umount -l "$mount"
    done
}

# fresh_root_remove DIR: unmounts and deletes the root, unless something is
# still mounted there: deleting then could reach into this machine's /dev.
fresh_root_remove() {
    local root=$1
    [ -d "$root" ] || return 0
    fresh_root_umount "$root"
    if [ -n "$(fresh_root_mounts "$root")" ]; then
        echo "still mounted below $root, so it is left in place:" >&2
        fresh_root_mounts "$root" >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
}
