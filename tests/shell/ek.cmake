# The start-up cases run the built program itself, with its application library.
add_dependencies(test_shell nuvelo app)
target_compile_definitions(test_shell PRIVATE NUVELO_PROGRAMI="$<TARGET_FILE:nuvelo>")
# Copies of the program on one data folder, each started and ended in turn: one process for them.
set(tek_surec TRUE)
