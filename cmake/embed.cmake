# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
# Helpers for the scripts that write a file's bytes into a C++ source at build
# time (run with cmake -P).

# Sets BYTES_VAR to the file's bytes as "0x..,0x..," and SIZE_VAR to their count.
function(file_as_bytes file bytes_var size_var)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hexlength)
  math(EXPR size "${hexlength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  set(${bytes_var} "${bytes}" PARENT_SCOPE)
  set(${size_var} ${size} PARENT_SCOPE)
endfunction()

# Writes the text only when it differs from what the file holds, so that an
# unchanged input rebuilds nothing.
function(write_if_changed out text)
  if(EXISTS ${out})
    file(READ ${out} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${out} "${text}")
endfunction()
