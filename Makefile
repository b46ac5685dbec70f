# make        build the program (build/morvela)
# make run    build it and start it in the current folder
# make test   build with sanitizers and -Werror, run every test
# make bench  build optimised and run the benchmarks
# make fuzz   build the INI reader's fuzz target with clang and run it for a while

BUILD       := build
TEST_BUILD  := build-test
BENCH_BUILD := build-bench
FUZZ_BUILD  := build-fuzz
JOBS        := $(shell nproc 2>/dev/null || echo 2)
SUDO        := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PACKAGES       := cmake g++ make qt6-base-dev fonts-dejavu-core fonts-liberation2
# abook: the contact manager that the whole-program benchmark runs beside Morvela, as a reference.
BENCH_PACKAGES := libbenchmark-dev abook
FUZZ_PACKAGES  := clang libclang-rt-14-dev
# The median of three runs of each case: this machine's neighbours make single runs noisy.
BENCH_FLAGS    := --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

# Installs the Debian packages named in $(1) that are not installed yet.
define need
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing" $$missing; \
	  $(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi
endef

.PHONY: all run test bench fuzz deps clean

all: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target morvela

run: all
	./$(BUILD)/morvela

test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMORVELA_SANITIZE=ON -DMORVELA_WERROR=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	$(call need,$(BENCH_PACKAGES))
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DMORVELA_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	cd $(BENCH_BUILD) && ./bench/bench_core $(BENCH_FLAGS) && QT_QPA_PLATFORM=offscreen ./bench/bench_windows $(BENCH_FLAGS) \
	  && ./bench/bench_program

fuzz: deps
	$(call need,$(FUZZ_PACKAGES))
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DMORVELA_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	mkdir -p $(FUZZ_BUILD)/corpus && cp tests/fuzz/corpus/* $(FUZZ_BUILD)/corpus/
	./$(FUZZ_BUILD)/fuzz_ini -max_total_time=$${FUZZ_SECONDS:-60} $(FUZZ_BUILD)/corpus

deps:
	$(call need,$(PACKAGES))

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
