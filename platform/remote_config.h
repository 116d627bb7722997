#pragma once
// The remote configuration: string values by key once it is initialised.
// The built-in one reads its values from files in the config folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ovr {

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  virtual bool initialized() const = 0;
  // The value of `key`; none when uninitialised or the key has no value.
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
};

// Serves the key K from the file "<folder>/K.json" (the whole file is the
// value). Initialised when the folder holds at least one such file at the
// moment it is made; a file that can't be read has no value.
class FileRemoteConfig final : public RemoteConfig {
 public:
  // An empty folder path: never initialised.
  explicit FileRemoteConfig(std::filesystem::path folder = {});
  bool initialized() const override { return initialized_; }
  std::optional<std::string> GetString(std::string_view key) const override;

 private:
  std::filesystem::path folder_;
  bool initialized_ = false;
};

}  // namespace ovr
