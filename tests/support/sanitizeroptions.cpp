// Sanitizer settings compiled into every test program, so that a test run the
// same way whether CTest, a script or a developer starts it.
extern "C" {
const char* __asan_default_options()
{
    return "detect_leaks=1:halt_on_error=1:strict_string_checks=1";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __tsan_default_options()
{
    return "halt_on_error=1:second_deadlock_stack=1";
}

// Allocations of the toolkit's GTK, GLib and font stack that live until exit.
const char* __lsan_default_suppressions()
{
    return "leak:libgtk-3\n"
           "leak:libgdk-3\n"
           "leak:libglib-2.0\n"
           "leak:libgobject-2.0\n"
           "leak:libgio-2.0\n"
           "leak:libfontconfig\n"
           "leak:libpango\n"
           "leak:libharfbuzz\n"
           "leak:libcairo\n"
           "leak:libatk\n"
           "leak:libdbus\n"
           "leak:libX11\n"
           "leak:libxkbcommon\n"
           "leak:libwx_gtk3u\n";
}
}
