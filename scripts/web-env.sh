# Sourced by the web scripts: what Debian's emscripten needs on this kind of
# machine, and where the web libraries are cached.
#
# The machine's node may not be Debian's, and then emcc cannot find the
# JavaScript modules Debian ships for it (acorn); emcc's own Python is the
# system's, not whichever python3 comes first on PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
# The libraries built for WebAssembly live outside the clone, one prefix per
# set of source versions (scripts/setup-web.sh).
DRIFTWING_WEB_CACHE=${DRIFTWING_WEB_CACHE:-$HOME/.cache/driftwing-web}
