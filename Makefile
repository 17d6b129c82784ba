# The two everyday commands are `make run` and `make test`; both install what is missing first.
JOBS  ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all deps run test bench fuzz release format format-check clean

all: release

deps:
	@scripts/install-deps

release: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF
	cmake --build build/release -j $(JOBS)

run: release
	scripts/demo-install build/release build/demo
	cd build/demo && ./korvel

test: format-check
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_SANITIZE=ON -DKORVEL_WERROR=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF -DKORVEL_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	scripts/run-benchmarks build/bench

fuzz: deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_TESTS=OFF -DKORVEL_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build/fuzz -j $(JOBS)
	scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

# Applies .clang-format to every C++ source of the tree.
FORMAT_FOLDERS ?= app bench configurator fuzz kit platform tables tests wording
format: deps
	find $(FORMAT_FOLDERS) -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# Fails on any C++ source that `make format` would change.
format-check: deps
	find $(FORMAT_FOLDERS) -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
