#pragma once

#include "assets/ResourceIds.h"

namespace gi::frame {

// The background picture of each window, as a bitmap resource id.
inline constexpr int kSplashPicture = IDB_SPLASH;
inline constexpr int kWelcomePicture = IDB_WELCOME;
inline constexpr int kAfkPicture = IDB_FORM3;
inline constexpr int kChatLinkPicture = IDB_FORM4;
inline constexpr int kRegularPicture = IDB_FORM5;
inline constexpr int kAdvertisePicture = IDB_FORM6;
inline constexpr int kRequestPicture = IDB_FORM7;
inline constexpr int kRecorderPicture = IDB_FORM8;

}  // namespace gi::frame
