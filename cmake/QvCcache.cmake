# ccache with the source folder as base directory, so that a fresh clone in
# another folder still hits the cache; precompiled headers need the sloppiness.
find_program(QV_CCACHE ccache)
if(QV_CCACHE)
  set(_qv_launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${QV_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_qv_launcher})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # clang stamps its precompiled headers with their file time, which ccache
    # cannot hash: without this every file using one would miss the cache.
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  endif()
endif()
