# Puts the module's script (MODULE, with the WebAssembly embedded) into the
# page shell (SHELL) in place of the line "<!-- MODULE -->", writing PAGE.
file(READ ${SHELL} shell)
file(READ ${MODULE} module)
string(FIND "${shell}" "<!-- MODULE -->" at)
if(at LESS 0)
  message(FATAL_ERROR "${SHELL} has no <!-- MODULE --> line")
endif()
string(SUBSTRING "${shell}" 0 ${at} before)
math(EXPR after_at "${at} + 15")
string(SUBSTRING "${shell}" ${after_at} -1 after)
get_filename_component(folder ${PAGE} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(WRITE ${PAGE} "${before}<script>\n${module}\n</script>${after}")
