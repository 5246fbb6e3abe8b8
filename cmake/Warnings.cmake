# One warning policy for every target of the project: on, and treated as errors, so the
# release build stays warning-free on both compilers.
function(gi_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion -Werror)
endfunction()
