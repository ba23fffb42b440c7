# The two commands of the README. Each first installs what is missing.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test setup build-release build-ci sanitize bench package clean web web-play

setup:
	@Tools/setup.sh

build-release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build-release
	./build/release/App/qarvel $(ARGS)

build-ci: setup
	@cmake --preset ci >/dev/null
	@cmake --build --preset ci -j $(JOBS)

# The suite includes the browser test, which needs the browser build; that takes the level-table
# compiler from the ci build just made, one step after the other.
test: build-ci
	@JOBS=$(JOBS) QARVEL_HOST_BUILD=build/ci Tools/Web/build-web.sh
	ctest --preset ci -j $(JOBS)

# Format of every C++ file, clang-tidy on the files changed since .ci/lint-base.
lint: build-ci
	@JOBS=$(JOBS) .ci/lint

# Same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

bench: build-release
	@for b in build/release/Bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# A .deb of the game for `apt install ./build/release/package/qarvel_*.deb`.
package: build-release
	@cd build/release && cpack -G DEB
	@ls build/release/package/*.deb

# The phone-browser build (Debian's Emscripten) in build/web/site, and a server for it on this machine.
web: setup
	@JOBS=$(JOBS) Tools/Web/build-web.sh

WEB_PORT ?= 8080
web-play: web
	@echo "Serving the game; open the address below (Ctrl+C stops)."
	@node Tools/Web/serve.mjs build/web/site $(WEB_PORT)

clean:
	rm -rf build
