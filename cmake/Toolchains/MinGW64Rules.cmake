# Windows names a DLL exactly as its file is called (Processing.NDI.Lib.x64.dll), without the
# lib prefix that GNU tools add by default.
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_MODULE_PREFIX "")
set(CMAKE_IMPORT_LIBRARY_PREFIX "")
