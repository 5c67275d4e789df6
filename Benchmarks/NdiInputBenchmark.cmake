# The in-process NDI fake of the tests drives the receiver thread; the end-to-end latency runs a
# second copy of this program as the sender, through the stand-in runtime.
target_link_libraries(${Name} PRIVATE OrvixHost OrvixTestDoubles)
add_dependencies(${Name} OrvixNdiStandIn)
target_compile_definitions(${Name} PRIVATE "ORVIX_BENCH_NDI_STANDIN_DIR=\"${ORVIX_NDI_STANDIN_DIR}\"")
