# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which
# std::thread and std::mutex need). The runtime is linked statically so that a program runs
# from its folder without the compiler's DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(tf_mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${tf_mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${tf_mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${tf_mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${tf_mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The programs' test runs go through Wine (a prefix of their own under the build folder).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../run-under-wine)
