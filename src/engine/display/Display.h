#pragma once
// The display: the stage (the root of everything shown), the content metrics, the images, and
// the factories. An object made without a parent goes onto the stage, on top.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/device/Device.h"
#include "engine/display/Group.h"
#include "engine/display/ImageStore.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"

namespace engine {

class Display {
 public:
  Display(ContentMetrics metrics, std::filesystem::path resourceDir);

  [[nodiscard]] const ContentMetrics& metrics() const { return metrics_; }
  [[nodiscard]] const GroupPtr& stage() const { return stage_; }
  [[nodiscard]] ImageStore& images() { return images_; }
  [[nodiscard]] double contentWidth() const { return metrics_.contentWidth; }
  [[nodiscard]] double contentHeight() const { return metrics_.contentHeight; }

  GroupPtr newGroup(Group* parent = nullptr);
  RectPtr newRect(Group* parent, double w, double h, Color fill = {1, 1, 1, 1});
  ImagePtr newImage(Group* parent, const std::string& file, double w, double h);
  TextPtr newText(Group* parent, const std::string& text, const TextStyle& style);

 private:
  void place(Group* parent, const ObjectPtr& obj);
  ContentMetrics metrics_;
  GroupPtr stage_;
  ImageStore images_;
};

}  // namespace engine
