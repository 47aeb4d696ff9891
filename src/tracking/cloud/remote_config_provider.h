#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/prelude.h"

namespace kivra {

/// A source of remote values. Each getter gives its default when the key has no value of that type.
class RemoteConfigProvider : public Object {
 public:
  virtual void Init() = 0;
  virtual void SetDefault(const std::string& key, const Json& defaultValue) = 0;
  virtual int GetInt(const std::string& key, int defaultValue) = 0;
  virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) = 0;
  virtual double GetDouble(const std::string& key, double defaultValue) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
  virtual bool GetBool(const std::string& key, bool defaultValue) = 0;

  /// The default record with the fields that the key's JSON text holds; unchanged when that cannot be read.
  template <class T>
  T Get(const std::string& key, T defaultValue) {
    ReadObject(key, ReaderInto(defaultValue));
    return defaultValue;
  }
  /// The same for a shared record, which is changed in place and must not be null.
  template <class T>
  std::shared_ptr<T> Get(const std::string& key, std::shared_ptr<T> defaultValue) {
    ReadObject(key, defaultValue ? ReaderInto(*defaultValue) : nullptr);
    return defaultValue;
  }

 protected:
  using ObjectReader = std::function<void(const Json&)>;

  /// `read` is empty for a null default.
  virtual void ReadObject(const std::string& key, const ObjectReader& read) = 0;

 private:
  template <class T>
  static ObjectReader ReaderInto(T& record) {
    return [&record](const Json& json) {
      T overwritten = record;  // A bad field must not leave the record half read.
      Archive::Read(json, overwritten);
      record = std::move(overwritten);
    };
  }
};

/// Always answers the default.
class DefaultConfigProvider final : public RemoteConfigProvider {
 public:
  void Init() override {}
  void SetDefault(const std::string&, const Json&) override {}
  int GetInt(const std::string&, int defaultValue) override { return defaultValue; }
  std::int64_t GetLong(const std::string&, std::int64_t defaultValue) override { return defaultValue; }
  double GetDouble(const std::string&, double defaultValue) override { return defaultValue; }
  std::string GetString(const std::string&, const std::string& defaultValue) override { return defaultValue; }
  bool GetBool(const std::string&, bool defaultValue) override { return defaultValue; }

 private:
  void ReadObject(const std::string&, const ObjectReader&) override {}
};

}  // namespace kivra
