// A library in the application's place that lacks the entry the runner looks for.
extern "C" __attribute__((visibility("default"))) int baskaBirIslev()
{
    return 0;
}
