// Linked into the test programs of windows: memory freed is overwritten, so that Qt's own code
// (which the sanitizer does not watch) walking a widget that is gone crashes at once instead of
// reading what the widget held.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "max_free_fill_size=4096:free_fill_byte=85";
}
#endif
