#pragma once
#include <string>

#include "platform/AnsiCodec.h"
#include "platform/Profile.h"

namespace gi::files {

// Where the user's handle lives.
inline constexpr const char* kProfileFile = "C:\\Windows\\Win.ini";
inline constexpr const char* kHandleSection = "what";
inline constexpr const char* kHandleKey = "what";

// A profile value through a 750-character buffer, the key lower-cased: at most 749 characters,
// and "" for anything missing or failing.
std::string ReadProfileString(platform::Profile& profile, const platform::AnsiCodec& codec,
                              const std::string& section, const std::string& key,
                              const std::string& fileName);

// Writes a profile value; a write the platform refuses comes back with its reason.
platform::FileResult StoreProfileString(platform::Profile& profile, const platform::AnsiCodec& codec,
                                        const std::string& section, const std::string& key,
                                        const std::string& value, const std::string& fileName);

// The user's handle, read afresh on every call, and stored. A handle that would not read back
// exactly as given (a line break, a character outside the code page, too long for the reader's
// buffer) is refused with the reason, and the stored one stays; blanks or quotes at its ends
// are kept by storing it inside a pair of quotes.
std::string ReadUserHandle(platform::Profile& profile, const platform::AnsiCodec& codec);
platform::FileResult WriteUserHandle(platform::Profile& profile, const platform::AnsiCodec& codec,
                                     const std::string& handle);

}  // namespace gi::files
