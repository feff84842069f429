// Typed leaves of the configuration tree: "int", "float" and "String" values that never convert.
#pragma once

#include "engine/core/CountedRef.h"
#include "engine/core/Strings.h"

class Dispatcher;
class ConfigValue;

// Anything that can hang in the configuration tree.
class ConfigObject : public RefObject {
public:
    virtual Dispatcher* asDispatcher() { return nullptr; }
    virtual ConfigValue* asValue() { return nullptr; }
};

enum ValueType { kTypeInt = 0, kTypeFloat = 1, kTypeString = 2, kTypeObject = 3 };

// "int", "float", "String", "Object", or "?" for any other number.
const char* valueTypeName(int type);

// Getters write and return true only when the value has exactly that type; setters likewise.
class ConfigValue : public ConfigObject {
public:
    ConfigValue* asValue() override { return this; }
    virtual int type() const = 0;
    virtual bool getObject(CountedRef<ConfigObject>& out) const;
    virtual bool getString(NarrowString&) const { return false; }
    virtual bool getFloat(float&) const { return false; }
    virtual bool getInt(int&) const { return false; }
    virtual bool setObject(ConfigObject*) { return false; }
    virtual bool setString(const NarrowString&) { return false; }
    virtual bool setFloat(float) { return false; }
    virtual bool setInt(int) { return false; }
    virtual NarrowString toText() const = 0;
    virtual void fromText(const NarrowString& text) = 0;
};

class IntValue final : public ConfigValue {
public:
    explicit IntValue(int v = 0) : m_value(v) {}
    int type() const override { return kTypeInt; }
    bool getInt(int& out) const override;
    bool setInt(int v) override;
    NarrowString toText() const override;
    void fromText(const NarrowString& text) override;

private:
    int m_value;
};

class FloatValue final : public ConfigValue {
public:
    explicit FloatValue(float v = 0) : m_value(v) {}
    int type() const override { return kTypeFloat; }
    bool getFloat(float& out) const override;
    bool setFloat(float v) override;
    NarrowString toText() const override;
    void fromText(const NarrowString& text) override;

private:
    float m_value;
};

class StringValue final : public ConfigValue {
public:
    explicit StringValue(NarrowString v = {}) : m_value(std::move(v)) {}
    int type() const override { return kTypeString; }
    bool getString(NarrowString& out) const override;
    bool setString(const NarrowString& v) override;
    NarrowString toText() const override;
    void fromText(const NarrowString& text) override;

private:
    NarrowString m_value;
};

// A new value of the given type number (0, 1, 2), or null for any other.
CountedRef<ConfigValue> createValue(int type);

// The configuration language's string quoting: a quoted, escaped text and back.
NarrowString quoteString(const NarrowString& raw);
// Unquotes a text that begins and ends with a double quote (at least 2 characters); any other
// text comes back unchanged.
NarrowString unquoteString(const NarrowString& text);
