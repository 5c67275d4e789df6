// Loads only when its companion is found: on Windows, when the search includes its own folder.
extern "C" int OrvixTestCompanionValue();

extern "C" int OrvixTestDependentValue()
{
	return OrvixTestCompanionValue() * 6;
}
