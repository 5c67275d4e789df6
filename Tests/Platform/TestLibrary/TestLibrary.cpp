// A library with one known export, loaded by the dynamic-loading tests.
extern "C" int OrvixTestLibraryAnswer()
{
	return 42;
}
