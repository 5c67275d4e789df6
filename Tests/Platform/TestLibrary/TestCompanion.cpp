// The companion the dependent library needs beside it, as the NDI runtime has its own DLLs.
extern "C" int OrvixTestCompanionValue()
{
	return 7;
}
