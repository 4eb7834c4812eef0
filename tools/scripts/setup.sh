# What ./play and ./test share. They source it, with $root set to the project's folder.

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

# install_packages play|test
install_packages() {
    local list missing=() package sudo=()
    list=$(sed 's/#.*//' "$root/packages.txt")
    [ "$1" = test ] || list=${list%%\[test\]*}
    for package in ${list/\[test\]/}; do
        [ "$(dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | head -n 1)" = installed ] ||
            missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    say "Installing ${missing[*]}"
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qy --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: builds everything when no target is named.
build() {
    local preset=$1
    shift
    if [ ! -f "$root/build/$preset/build.ninja" ]; then
        say "Configuring"
        cmake -S "$root" --preset "$preset" >&2
    fi
    say "Building and baking"
    cmake --build "$root/build/$preset" --target "${@:-all}" >&2
}
