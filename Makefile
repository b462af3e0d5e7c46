# make run   - install what is missing, build, start the client logged in against the loopback
#              game server (PLAYER=returning by default, as the last run left it; FRESH=1 starts
#              it again as at first; PLAYER=new plays a new player on a new account);
#              VX_GAME_SERVER=URL or RUN_ARGS="--server URL --token T" plays on a real server
# make test  - install what is missing, build, run every test through ctest
# make fuzz  - build the fuzz targets with clang (ASan, UBSan) and run each for FUZZ_SECONDS
# make sanitize - build every target with ASan and UBSan in SANITIZE_BUILD and run ctest there
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
RUN_ARGS ?=
PLAYER ?= returning
FRESH ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
SANITIZE_BUILD ?= build-asan
# The compiler of the build and of the benchmarks: clang compiles this code in about half the time
# GCC takes, and its precompiled headers keep the template instantiations they make. The
# sanitizer build uses GCC, so the code keeps building with both. A build directory keeps the
# compiler it was configured with (make clean to change it).
VX_CXX ?= clang++
SANITIZE_CXX ?= g++

.PHONY: all deps configure build run test bench fuzz sanitize clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  CXX=$(VX_CXX) cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS); \
	fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@FRESH=$(FRESH) scripts/run-client $(BUILD) $(PLAYER) $(RUN_ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@$(BUILD)/bench/vxbench

fuzz:
	@scripts/install-deps fuzz
	@if [ ! -f $(FUZZ_BUILD)/build.ninja ]; then \
	  CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_FUZZ=ON; \
	fi
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
	@scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

sanitize: deps
	@if [ ! -f $(SANITIZE_BUILD)/build.ninja ]; then \
	  CXX=$(SANITIZE_CXX) cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_SANITIZE=ON; \
	fi
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

clean:
	@rm -rf $(BUILD)
