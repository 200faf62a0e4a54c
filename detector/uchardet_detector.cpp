/*
 * Runs each sample through one uchardet handle, kept for the detector's lifetime and reused, so
 * calls to Guess must not overlap.
 */
#include <uchardet.h>

#include <new>
#include <string>
#include <string_view>

#include "detector/detector.h"

namespace kestrum {
namespace {

class UchardetDetector : public CharsetDetector {
 public:
  UchardetDetector() : handle_(uchardet_new()) {
    if (handle_ == nullptr) throw std::bad_alloc();
  }
  ~UchardetDetector() override { uchardet_delete(handle_); }
  // A copy would share the handle and delete it twice.
  UchardetDetector(const UchardetDetector&) = delete;
  UchardetDetector& operator=(const UchardetDetector&) = delete;

  std::string Guess(std::string_view sample) override {
    // Drops the state a previous sample left, a failed one included.
    uchardet_reset(handle_);
    if (uchardet_handle_data(handle_, sample.data(), sample.size()) != 0) return {};
    // uchardet settles on its name only once the data is ended.
    uchardet_data_end(handle_);
    const char* name = uchardet_get_charset(handle_);
    return name == nullptr ? std::string() : std::string(name);
  }

 private:
  uchardet_t handle_;
};

}  // namespace

std::unique_ptr<CharsetDetector> MakeCharsetDetector() {
  return std::make_unique<UchardetDetector>();
}

}  // namespace kestrum
