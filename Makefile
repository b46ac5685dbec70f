# make               build the program (build/morvela) and its icons
# make run           build it and start it in the current folder
# make install       install it under PREFIX (/usr/local): program, menu entry, icons, AppStream file
# make deb           build the Debian package morvela_VERSION-1_ARCH.deb here and check it
# make try-deb       as root: install the package for a new user, use it under Xvfb, remove it
# make test          build with sanitizers and -Werror, run every test
# make bench         build optimised and run the benchmarks
# make fuzz          build the INI reader's fuzz target with clang and run it for a while
# make windows       build-windows/Morvela-win64.zip, the program for 64-bit Windows
# make test-windows  the Windows build of every test, run under Wine
# make bench-windows the core benchmark on Linux and then under Wine, in one run

BUILD       := build
TEST_BUILD  := build-test
BENCH_BUILD := build-bench
FUZZ_BUILD  := build-fuzz
WINDOWS_BUILD      := build-windows
WINDOWS_TEST_BUILD := build-windows-test
WINDOWS_BENCH_BUILD := build-windows-bench
JOBS        := $(shell nproc 2>/dev/null || echo 2)
PREFIX      ?= /usr/local
SUDO        := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
APT         := apt-get -o DPkg::Lock::Timeout=600

# The tests validate the desktop files and build the package, which needs dpkg-shlibdeps.
PACKAGES       := cmake g++ make qt6-base-dev fonts-dejavu-core fonts-liberation2 desktop-file-utils appstream dpkg-dev
TRY_PACKAGES   := xvfb xdotool
# abook: the contact manager that the whole-program benchmark runs beside Morvela, as a reference.
BENCH_PACKAGES := libbenchmark-dev abook
FUZZ_PACKAGES  := clang libclang-rt-14-dev
# The posix-threads compilers: std::thread and std::mutex need them. dpkg-dev unpacks Qt's source.
WINDOWS_PACKAGES := gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
                    mingw-w64-tools cmake ninja-build qt6-base-dev qt6-base-dev-tools dpkg-dev zip
WINE_PACKAGES    := wine wine64 xvfb xauth
# The median of three runs of each case: this machine's neighbours make single runs noisy.
BENCH_FLAGS    := --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

# Installs the Debian packages named in $(1) that are not installed yet; without root or sudo,
# says what to run as root instead.
define need
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ -n "$(SUDO)" ] && ! command -v sudo >/dev/null; then \
	    echo "Missing packages; run as root: $(APT) install -y --no-install-recommends" $$missing; exit 1; \
	  fi; \
	  echo "Installing" $$missing; \
	  $(SUDO) $(APT) update && $(SUDO) env DEBIAN_FRONTEND=noninteractive $(APT) install -y --no-install-recommends $$missing; \
	fi
endef

.PHONY: all run install deb try-deb test bench fuzz windows test-windows bench-windows deps clean

all: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS)

run: all
	./$(BUILD)/morvela

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

deb: all
	rm -rf $(BUILD)/package
	cd $(BUILD) && cpack -G DEB -B package
	cp $(BUILD)/package/morvela_*.deb .
	sh packaging/check-package.sh $(BUILD)/package/morvela_*.deb $$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $(BUILD)/CMakeCache.txt)

try-deb: deb
	$(call need,$(TRY_PACKAGES))
	$(SUDO) sh packaging/try-as-new-user.sh $$(ls $(BUILD)/package/morvela_*.deb)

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

# The first run builds Qt for Windows into the user's cache folder; later runs find it there.
windows:
	$(call need,$(WINDOWS_PACKAGES))
	windows/configure.sh $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target morvela
	windows/package.sh $(WINDOWS_BUILD)

test-windows:
	$(call need,$(WINDOWS_PACKAGES) $(WINE_PACKAGES))
	windows/configure.sh $(WINDOWS_TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMORVELA_WERROR=ON \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=$(CURDIR)/windows/wine-test.sh
	cmake --build $(WINDOWS_TEST_BUILD) -j $(JOBS)
	windows/run-tests.sh $(WINDOWS_TEST_BUILD) -j $(JOBS)

bench-windows: deps
	$(call need,$(BENCH_PACKAGES) $(WINDOWS_PACKAGES) $(WINE_PACKAGES))
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DMORVELA_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target bench_core
	benchmark=$$(windows/build-benchmark.sh) && \
	windows/configure.sh $(WINDOWS_BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DMORVELA_BENCH=ON \
	  -Dbenchmark_DIR=$$benchmark/lib/cmake/benchmark
	cmake --build $(WINDOWS_BENCH_BUILD) -j $(JOBS) --target bench_core
	windows/bench.sh $(BENCH_BUILD) $(WINDOWS_BENCH_BUILD) $(BENCH_FLAGS)

deps:
	$(call need,$(PACKAGES))

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD) $(WINDOWS_TEST_BUILD) $(WINDOWS_BENCH_BUILD)
