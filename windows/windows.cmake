# The program as a Windows window program: no console, its icon and version in the resources.
enable_language(RC)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/morvela.rc.in morvela.rc @ONLY)
target_sources(morvela PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/morvela.rc)
set_target_properties(morvela PROPERTIES WIN32_EXECUTABLE ON)
# The host's rcc compresses with zstd, which this Qt cannot read.
set_property(TARGET morvela_windows APPEND PROPERTY AUTORCC_OPTIONS --no-zstd)
