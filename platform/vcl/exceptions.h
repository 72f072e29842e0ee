// The exception classes of the component library. Failures travel as these: EAbort is the silent one
// (the application's default handling shows nothing for it); the others reach the default error box.
#pragma once

#include <exception>
#include <string>

namespace vcl {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const { return message_; }
    void SetMessage(std::string message) { message_ = std::move(message); }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// The family is small and uniform, so its members are declared together.
#define VCL_EXCEPTION(Name, Base)                                                                            \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
    }

VCL_EXCEPTION(EAbort, Exception);
VCL_EXCEPTION(EInvalidCast, Exception);
VCL_EXCEPTION(EComponentError, Exception);
VCL_EXCEPTION(ERangeError, Exception);
VCL_EXCEPTION(EConvertError, Exception);
VCL_EXCEPTION(EInvalidOperation, Exception);
VCL_EXCEPTION(EResNotFound, Exception);
VCL_EXCEPTION(EParserError, Exception);
VCL_EXCEPTION(EFilerError, Exception);
VCL_EXCEPTION(EReadError, EFilerError);
VCL_EXCEPTION(EClassNotFound, EFilerError);
VCL_EXCEPTION(ERegistryException, Exception);
VCL_EXCEPTION(EIniFileException, Exception);

#undef VCL_EXCEPTION

class EListError : public Exception {
public:
    using Exception::Exception;
    // The list's own message for a bad index.
    static EListError IndexOutOfBounds(int index);
};

class EInOutError : public Exception {
public:
    EInOutError(std::string message, int errorCode) : Exception(std::move(message)), errorCode_(errorCode) {}
    int ErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};

// Raises the silent exception: ends the current operation without any message.
[[noreturn]] void Abort();

} // namespace vcl
