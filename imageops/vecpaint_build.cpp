// Placeholder translation unit until the image operations land.
namespace {
[[maybe_unused]] const char kName[] = "vecPaint 1.0";
}
