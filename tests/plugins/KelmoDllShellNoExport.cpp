// A fixture library that is no plug-in: it lacks the registration export.
extern "C" int KelmoShellFixtureAnswer()
{
    return 42;
}
