#include "engine/widgets/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/ScrollFrame.h"

namespace engine {

std::shared_ptr<TableView> TableView::create(Engine& engine, Group* parent,
                                             TableViewOptions options) {
  auto t = std::make_shared<TableView>(Token{}, engine, std::move(options));
  t->setUp();
  (parent != nullptr ? parent : engine.display().stage().get())->insert(t);
  return t;
}

TableView::TableView(Token, Engine& engine, TableViewOptions options)
    : engine_(engine), options_(std::move(options)) {}

TableView::~TableView() {
  engine_.runtime().removeFrameListener(frame_);
  if (gesture_) engine_.runtime().cancelTimer(gesture_->pressTimer);
}

void TableView::setUp() {
  auto frame = setUpScrollFrame(*this, engine_, options_, "tableView", "tableContent");
  background_ = frame.background;
  content_ = frame.content;
  indicator_ = std::make_unique<ScrollIndicator>(engine_, *this, options_.width, options_.height);

  addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
  addWheelListener([this](const WheelEvent& e) { return onWheel(e); });
  std::weak_ptr<TableView> weak = std::static_pointer_cast<TableView>(shared_from_this());
  frame_ = engine_.runtime().addFrameListener([weak](Ms t) {
    if (auto self = weak.lock(); self && !self->removed()) self->onFrame(t);
  });
  updateRange();
}

std::size_t TableView::insertRow(const RowOptions& row) {
  rows_.push_back(Row{row, contentHeight_});
  contentHeight_ += std::max(row.height, 0.0);
  updateRange();
  updateRows();
  return rows_.size() - 1;
}

void TableView::deleteAllRows() {
  while (!rendered_.empty()) releaseRow(rendered_.begin()->first);
  rows_.clear();
  contentHeight_ = 0;
  if (gesture_) gesture_->row.reset();
  updateRange();
  motion_.setOffset(0);
  applyOffset();
}

void TableView::reloadData() {
  std::vector<std::size_t> drawn;
  for (const auto& [index, group] : rendered_) drawn.push_back(index);
  for (std::size_t i : drawn) reloadRow(i);
}

void TableView::reloadRow(std::size_t index) {
  if (rendered_.count(index) == 0) return;
  releaseRow(index);
  renderRow(index);
}

void TableView::setContentOffset(double offset) {
  motion_.setOffset(offset);
  applyOffset();
}

Group* TableView::rowGroup(std::size_t index) const {
  auto it = rendered_.find(index);
  return it == rendered_.end() ? nullptr : it->second.get();
}

void TableView::updateRange() {
  motion_.setRange(std::min(0.0, options_.height - contentHeight_), 0);
  // Rows taller together than the table say so once, when they first are.
  if (indicator_) {
    indicator_->flashOnce(motion_.offset(), contentHeight_);
    indicator_->update(motion_.offset(), contentHeight_,
                       motion_.phase() != ScrollMotion::Phase::Idle);
  }
}

std::optional<std::size_t> TableView::rowAt(double contentY) const {
  if (rows_.empty() || contentY < 0 || contentY >= contentHeight_) return std::nullopt;
  auto it = std::upper_bound(rows_.begin(), rows_.end(), contentY,
                             [](double v, const Row& r) { return v < r.top; });
  return static_cast<std::size_t>(std::distance(rows_.begin(), it)) - 1;
}

void TableView::applyOffset() {
  content_->setY(motion_.offset());
  updateRows();
  engine_.runtime().noteChange();
  if (indicator_) {
    indicator_->update(motion_.offset(), contentHeight_,
                       motion_.phase() != ScrollMotion::Phase::Idle);
  }
}


void TableView::updateRows() {
  const double h = options_.height;
  const double top = -motion_.offset(), bottom = top + h;
  // Rows far out of view are let go; "far" is a view height, so a small scroll back finds its
  // rows still drawn.
  std::vector<std::size_t> far;
  for (const auto& [index, group] : rendered_) {
    const Row& r = rows_[index];
    if (r.top + r.options.height < top - h || r.top > bottom + h) far.push_back(index);
  }
  for (std::size_t i : far) releaseRow(i);
  if (rows_.empty()) return;
  // Rows entering the view are drawn.
  auto it = std::upper_bound(rows_.begin(), rows_.end(), top,
                             [](double v, const Row& r) { return v < r.top; });
  std::size_t i = it == rows_.begin() ? 0 : static_cast<std::size_t>(it - rows_.begin()) - 1;
  for (; i < rows_.size() && rows_[i].top < bottom; ++i) {
    if (rows_[i].top + rows_[i].options.height > top && rendered_.count(i) == 0) renderRow(i);
  }
}

void TableView::renderRow(std::size_t index) {
  const Row& r = rows_[index];
  const double w = options_.width, h = r.options.height;
  auto group = engine_.display().newGroup(content_.get());
  group->setY(r.top);
  group->name = "row";
  group->setFocusable(!r.options.isCategory && static_cast<bool>(options_.onRowTouch));
  auto bg = engine_.display().newRect(group.get(), w, h, r.options.rowColor);
  bg->setAnchor(0, 0);
  auto line = engine_.display().newRect(group.get(), w, 1, r.options.lineColor);
  line->setAnchor(0, 0);
  line->setY(h - 1);
  rendered_[index] = group;
  if (options_.onRowRender) {
    options_.onRowRender(RowRenderEvent{*group, index, w, h, r.options.isCategory});
  }
}

void TableView::releaseRow(std::size_t index) {
  auto it = rendered_.find(index);
  if (it == rendered_.end()) return;
  GroupPtr g = std::move(it->second);
  rendered_.erase(it);
  g->removeSelf();
}

void TableView::onFrame(Ms t) {
  if (motion_.step(t)) applyOffset();
}

void TableView::sendRowEvent(RowPhase phase, std::size_t index) {
  if (index >= rows_.size() || rows_[index].options.isCategory || !options_.onRowTouch) return;
  const auto keep = shared_from_this();  // the handler may remove the table
  options_.onRowTouch(RowTouchEvent{phase, index, rowGroup(index)});
}

void TableView::endGesture() {
  if (gesture_) engine_.runtime().cancelTimer(gesture_->pressTimer);
  gesture_.reset();
}

bool TableView::onWheel(const WheelEvent& e) {
  if (gesture_) return true;  // a finger holding the table wins
  setContentOffset(contentOffset() + e.dy);
  if (indicator_) indicator_->nudge(motion_.offset(), contentHeight_);
  return true;
}

bool TableView::onTouch(const TouchEvent& e) {
  const Transform t = contentTransform();
  const double ly = t.unmapY(e.y), lyStart = t.unmapY(e.yStart);
  const Ms now = engine_.runtime().now();
  switch (e.phase) {
    case TouchPhase::Began: {
      endGesture();
      Gesture g;
      g.touchId = e.id;
      g.stoppedScroll = motion_.animating();
      motion_.grab(now, ly);
      engine_.input().setFocus(this, e.id);
      if (ly >= 0 && ly <= options_.height) g.row = rowAt(ly - motion_.offset());
      if (g.row && !g.stoppedScroll && !rows_[*g.row].options.isCategory) {
        std::weak_ptr<TableView> weak = std::static_pointer_cast<TableView>(shared_from_this());
        const std::uint64_t id = e.id;
        g.pressTimer = engine_.runtime().setTimeout(kPressDelay, [weak, id] {
          auto self = weak.lock();
          if (!self || self->removed() || !self->gesture_ || self->gesture_->touchId != id) return;
          Gesture& cur = *self->gesture_;
          if (cur.dragging || !cur.row) return;
          cur.pressSent = true;
          self->sendRowEvent(RowPhase::Press, *cur.row);
        });
      }
      gesture_ = g;
      return true;
    }
    case TouchPhase::Moved: {
      if (!gesture_ || gesture_->touchId != e.id) return true;
      Gesture& g = *gesture_;
      if (!g.dragging && std::abs(ly - lyStart) > kDragSlop) {
        g.dragging = true;
        engine_.runtime().cancelTimer(g.pressTimer);
        if (g.pressSent && g.row) {
          g.pressSent = false;
          sendRowEvent(RowPhase::Cancelled, *g.row);
          if (!gesture_ || removed()) return true;
        }
      }
      if (gesture_->dragging) {
        motion_.drag(now, ly);
        applyOffset();
      }
      return true;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      if (!gesture_ || gesture_->touchId != e.id) return true;
      const Gesture g = *gesture_;
      endGesture();
      motion_.release(now, g.dragging);
      applyOffset();
      if (g.dragging || !g.row || g.stoppedScroll) return true;
      if (e.phase == TouchPhase::Cancelled) {
        if (g.pressSent) sendRowEvent(RowPhase::Cancelled, *g.row);
      } else {
        sendRowEvent(g.pressSent ? RowPhase::Release : RowPhase::Tap, *g.row);
      }
      return true;
    }
  }
  return true;
}

}  // namespace engine
