# The settings page test reads the Unreal module's sources as text.
target_compile_definitions(${Target} PRIVATE ORVIX_MODULE_DIR="${PROJECT_SOURCE_DIR}/Source/OrvixLink")
