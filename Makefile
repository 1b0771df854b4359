# convtol: the two set-up commands of the README, and a few more for developers.
#   make demo   install dependencies, build the Release tree, convert the bundled sample companies
#   make test   install dependencies, build the sanitizer tree, run every test with CTest
#   make bench  build the Release tree and run the benchmarks
#   make fuzz   build the libFuzzer targets with clang (build/fuzz)
JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan
FUZZ := build/fuzz
DEMO := demo

.PHONY: all deps release asan demo test bench fuzz clean

all: release

deps:
	@tools/installe-dependances.sh

$(RELEASE)/build.ninja:
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONVTOL_TESTS=OFF

$(ASAN)/build.ninja:
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCONVTOL_SANITIZE=ON

release: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

asan: deps $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)

demo: release
	@tools/demo.sh $(RELEASE)/appli/convtol $(DEMO)

test: asan
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: release
	cmake --build $(RELEASE) --target benches -j $(JOBS)
	@for b in $(RELEASE)/bench/bench_*; do \
		[ -f "$$b" ] && [ -x "$$b" ] || continue; \
		echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; \
	done

fuzz:
	@tools/installe-dependances.sh --fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCONVTOL_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS)

clean:
	rm -rf build $(DEMO)
