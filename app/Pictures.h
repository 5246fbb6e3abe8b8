#pragma once

#if __has_include("assets/ResourceIds.h")
#include "assets/ResourceIds.h"
#endif

namespace gi::app {

// The background picture of each window, as a bitmap resource id (0: a plain background).
#ifdef IDB_SPLASH
inline constexpr int kSplashPicture = IDB_SPLASH;
inline constexpr int kWelcomePicture = IDB_WELCOME;
inline constexpr int kAfkPicture = IDB_FORM3;
inline constexpr int kChatLinkPicture = IDB_FORM4;
inline constexpr int kRegularPicture = IDB_FORM5;
inline constexpr int kAdvertisePicture = IDB_FORM6;
inline constexpr int kRequestPicture = IDB_FORM7;
inline constexpr int kRecorderPicture = IDB_FORM8;
#else
inline constexpr int kSplashPicture = 0, kWelcomePicture = 0, kAfkPicture = 0, kChatLinkPicture = 0,
                     kRegularPicture = 0, kAdvertisePicture = 0, kRequestPicture = 0, kRecorderPicture = 0;
#endif

}  // namespace gi::app
