#!/usr/bin/env bash
# The browser test: installs its browser-automation library from npm once per machine (a cache
# keyed by the lock file, outside the build folder), never a browser, then drives Debian's Chromium.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=${1:-$here/../../build/web/site}
out=${2:-$here/../../build/web/proof}
if [ ! -f "$site/qarvel.wasm" ]; then
    echo "No browser build in $site: make web builds it (make test does)." >&2
    exit 1
fi
cache_root=${QARVEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/qarvel-web}
modules="$cache_root/npm-$(cat "$here/package.json" "$here/package-lock.json" | sha256sum | cut -c1-16)"
if [ ! -d "$modules/node_modules/playwright-core" ]; then
    mkdir -p "$cache_root"
    exec 9>"$cache_root/.npm-lock"
    flock 9
    if [ ! -d "$modules/node_modules/playwright-core" ]; then
        rm -rf "$modules.tmp"
        mkdir -p "$modules.tmp"
        cp "$here/package.json" "$here/package-lock.json" "$modules.tmp/"
        # No install scripts: nothing may fetch a browser.
        (cd "$modules.tmp" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
        mv "$modules.tmp" "$modules"
    fi
fi
QARVEL_NODE_MODULES="$modules/node_modules" exec node "$here/browser-proof.mjs" "$site" "$out"
