#pragma once
// Every resource file the app loads, in one place: the image families with their nominal size in
// points, the names the screens ask for, the launch images and the tap sound. The asset tool draws
// from this list and the asset tests check the built resource folder against it.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brevio::assets {

enum class ImageKind {
  Picture,  // drawn artwork, any colours, usually with transparency
  Mask,     // a luminance mask: black border, white where the masked object shows
};

// One drawing, written as "images/<stem>.png" (1x), "<stem>@2.png" (2x) and "<stem>@4.png" (4x).
// The size is the one the screens show it at; where a screen names the "@2" file, the family's
// plain size is that screen's size (so "images/backBtn@2.png" is 72 x 58 pixels).
struct ImageFamily {
  std::string_view stem;
  double width;  // points
  double height;
  ImageKind kind = ImageKind::Picture;
};

// A mask adds this many points of black on every side of the region it lets through, so that
// anything sampled beyond the region is hidden.
inline constexpr double kMaskBorder = 3;

// The regions the two masks let through: the phone's content area below the title bar and the
// tablet Preferences panel's scroll view.
inline constexpr double kContentMaskWidth = 320, kContentMaskHeight = 358;
inline constexpr double kPrefsMaskWidth = 224, kPrefsMaskHeight = 248;

inline constexpr std::array kImageFamilies{
    // Title bar and phone back buttons.
    ImageFamily{"blueBar", 320, 4},
    ImageFamily{"backBtn", 36, 29},
    ImageFamily{"backBtn-hit", 36, 29},
    // Title bar buttons: list toggles, Edit and Done, the reload button.
    ImageFamily{"monthBtn", 47, 29},
    ImageFamily{"monthBtn-hit", 47, 29},
    ImageFamily{"mapBtn", 47, 29},
    ImageFamily{"mapBtn-hit", 47, 29},
    ImageFamily{"listBtn", 47, 29},
    ImageFamily{"listBtn-hit", 47, 29},
    ImageFamily{"editBtn", 47, 29},
    ImageFamily{"editBtn-hit", 47, 29},
    ImageFamily{"doneBtn", 47, 29},
    ImageFamily{"doneBtn-hit", 47, 29},
    ImageFamily{"reload", 22, 22},
    ImageFamily{"reload-hit", 22, 22},
    ImageFamily{"reload-iPad", 22, 22},
    // Rows and their furniture.
    ImageFamily{"arrow", 20, 20},
    ImageFamily{"deleteBtn", 29, 32},
    ImageFamily{"tick", 14, 14},
    ImageFamily{"star", 30, 30},
    ImageFamily{"star2", 30, 30},
    ImageFamily{"locRects1", 240, 20},
    ImageFamily{"locRects2", 240, 20},
    ImageFamily{"locRects3", 240, 20},
    ImageFamily{"locRects4", 240, 20},
    ImageFamily{"locRects1Cat2", 240, 14},
    ImageFamily{"locRects2Cat2", 240, 14},
    ImageFamily{"velmoraBlank", 320, 50},
    ImageFamily{"velmoraBlank-hit", 320, 50},
    ImageFamily{"velmoraCats", 320, 48},
    ImageFamily{"velmoraCats-hit", 320, 48},
    ImageFamily{"velmoraFavs", 320, 50},
    // Phone tab bar: the plain icon and its selected form.
    ImageFamily{"tabIcon11", 30, 30},
    ImageFamily{"tabIcon1", 30, 30},
    ImageFamily{"tabIcon22", 30, 30},
    ImageFamily{"tabIcon2", 30, 30},
    ImageFamily{"tabIcon32", 30, 30},
    ImageFamily{"tabIcon3", 30, 30},
    ImageFamily{"tabicon4New", 60, 30},
    ImageFamily{"tabicon4NewHit", 60, 30},
    // Month view.
    ImageFamily{"calendarRect", 320, 320},
    ImageFamily{"redCircle", 10, 10},
    ImageFamily{"monthPrev", 22, 22},
    ImageFamily{"monthPrev-hit", 22, 22},
    ImageFamily{"monthNext", 22, 22},
    ImageFamily{"monthNext-hit", 22, 22},
    ImageFamily{"monthPrev-iPad", 10, 10},
    ImageFamily{"monthNext-iPad", 10, 10},
    // Tablet side bar, its buttons and panels.
    ImageFamily{"iPadRect", 150, 360},
    ImageFamily{"iPadRectLine", 150, 1},
    ImageFamily{"addPostBtn-iPad", 49, 14},
    ImageFamily{"addPostBtnHit-iPad", 49, 14},
    ImageFamily{"tabicon4New-iPad", 26, 13},
    ImageFamily{"tabicon4NewHit-iPad", 26, 13},
    ImageFamily{"tabIcon1-iPad", 13, 13},
    ImageFamily{"tabIcon1Hit-iPad", 13, 13},
    ImageFamily{"prefsBox", 300, 240},
    ImageFamily{"prefsBox2", 300, 320},
    ImageFamily{"greyBtn", 30, 16},
    ImageFamily{"greyBtn-hit", 30, 16},
    // Masks.
    ImageFamily{"brevioMask", kContentMaskWidth + 2 * kMaskBorder,
                kContentMaskHeight + 2 * kMaskBorder, ImageKind::Mask},
    ImageFamily{"prefsMask2", kPrefsMaskWidth + 2 * kMaskBorder, kPrefsMaskHeight + 2 * kMaskBorder,
                ImageKind::Mask},
};

// The image names exactly as the screens ask for them.
inline constexpr std::array<std::string_view, 66> kAppImageNames{
    "images/addPostBtn-iPad.png",
    "images/addPostBtnHit-iPad.png",
    "images/arrow.png",
    "images/backBtn-hit.png",
    "images/backBtn-hit@2.png",
    "images/backBtn.png",
    "images/backBtn@2.png",
    "images/blueBar.png",
    "images/brevioMask.png",
    "images/calendarRect.png",
    "images/deleteBtn@2.png",
    "images/doneBtn-hit@2.png",
    "images/doneBtn@2.png",
    "images/editBtn-hit@2.png",
    "images/editBtn@2.png",
    "images/greyBtn-hit.png",
    "images/greyBtn.png",
    "images/iPadRect.png",
    "images/iPadRectLine.png",
    "images/listBtn-hit@2.png",
    "images/listBtn@2.png",
    "images/locRects1.png",
    "images/locRects1Cat2.png",
    "images/locRects2.png",
    "images/locRects2Cat2.png",
    "images/locRects3.png",
    "images/locRects4.png",
    "images/mapBtn-hit@2.png",
    "images/mapBtn@2.png",
    "images/monthBtn-hit@2.png",
    "images/monthBtn@2.png",
    "images/monthNext-hit.png",
    "images/monthNext-iPad.png",
    "images/monthNext.png",
    "images/monthPrev-hit.png",
    "images/monthPrev-iPad.png",
    "images/monthPrev.png",
    "images/prefsBox.png",
    "images/prefsBox2.png",
    "images/prefsMask2.png",
    "images/redCircle@2.png",
    "images/reload-hit.png",
    "images/reload-hit@2.png",
    "images/reload-iPad.png",
    "images/reload@2.png",
    "images/star.png",
    "images/star2.png",
    "images/tabIcon1-iPad.png",
    "images/tabIcon1.png",
    "images/tabIcon11.png",
    "images/tabIcon1Hit-iPad.png",
    "images/tabIcon2.png",
    "images/tabIcon22.png",
    "images/tabIcon3.png",
    "images/tabIcon32.png",
    "images/tabicon4New-iPad.png",
    "images/tabicon4New.png",
    "images/tabicon4NewHit-iPad.png",
    "images/tabicon4NewHit.png",
    "images/tick.png",
    "images/velmoraBlank-hit.png",
    "images/velmoraBlank.png",
    "images/velmoraCats-hit.png",
    "images/velmoraCats.png",
    "images/velmoraCats@2.png",
    "images/velmoraFavs.png",
};

// Launch images, at the top of the resource folder, in pixels.
struct LaunchImage {
  std::string_view file;
  int width;
  int height;
};

inline constexpr std::array kLaunchImages{
    LaunchImage{"Default.png", 320, 480},
    LaunchImage{"Default@2x.png", 640, 960},
    LaunchImage{"Default-Landscape.png", 1024, 768},
    LaunchImage{"Default-Landscape@2x.png", 2048, 1536},
};

inline constexpr std::string_view kTapSoundFile = "tapsound.wav";
inline constexpr int kTapSoundRate = 44100;

// One file on disk of an image family.
struct ImageFile {
  std::string path;  // relative to the resource folder, e.g. "images/backBtn@2.png"
  int scale;         // 1, 2 or 4
  int pixelWidth;
  int pixelHeight;
  const ImageFamily* family;
};

[[nodiscard]] inline int pixels(double points, int scale) {
  return static_cast<int>(points * scale + 0.5);
}

[[nodiscard]] inline std::string imagePath(std::string_view stem, int scale) {
  std::string path = "images/";
  path += stem;
  if (scale > 1) path += "@" + std::to_string(scale);
  return path + ".png";
}

// The three files of every family, in list order.
[[nodiscard]] inline std::vector<ImageFile> imageFiles() {
  std::vector<ImageFile> files;
  for (const auto& f : kImageFamilies) {
    for (int scale : {1, 2, 4}) {
      files.push_back(ImageFile{imagePath(f.stem, scale), scale, pixels(f.width, scale),
                                pixels(f.height, scale), &f});
    }
  }
  return files;
}

// The family a name the app uses is drawn from: "images/backBtn-hit@2.png" -> "backBtn-hit".
[[nodiscard]] inline std::string_view familyStem(std::string_view appName) {
  std::string_view s = appName;
  if (s.starts_with("images/")) s.remove_prefix(7);
  if (s.ends_with(".png")) s.remove_suffix(4);
  if (s.ends_with("@2") || s.ends_with("@4")) s.remove_suffix(2);
  return s;
}

[[nodiscard]] inline const ImageFamily* findFamily(std::string_view stem) {
  for (const auto& f : kImageFamilies) {
    if (f.stem == stem) return &f;
  }
  return nullptr;
}

}  // namespace brevio::assets
