#include "qt/idle_preparation.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

#include "qt/fonts.h"
#include "qt/from_utf8.h"

namespace veltaro::ui::qt {

namespace {

bool g_preparing = false;

// A text as a window shows it: its font, and the box it is drawn in.
struct Text {
  QFont font;
  QString text;
  QRect box;
  int flags;
};

// What a text box shows: the digits and signs a pupil types.
const QString kTyped = QStringLiteral("0123456789,.-");

std::vector<Text> TextsOf(const WindowDesc& desc) {
  const Font windowFont = desc.font.value_or(kDefaultFont);
  std::vector<Text> texts;
  for (const Control& c : desc.controls) {
    if (c.kind == Kind::Line) continue;
    const QRect box(0, 0, c.rect.width / kTwipsPerPixel, c.rect.height / kTwipsPerPixel);
    const bool wraps = c.kind == Kind::Label && !c.autoSize;
    texts.push_back({ToQFont(c.font.value_or(windowFont)),
                     c.kind == Kind::TextBox ? kTyped : Q(c.caption), box,
                     (wraps ? Qt::TextWordWrap : 0) |
                         (c.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft)});
  }
  return texts;
}

// The two pieces of one window: first the faces and sizes it uses, with its texts shaped and
// broken into lines (what building the window measures: captions wrapped to their buttons,
// labels' size hints); then the same texts drawn once into an image of the windows' own format,
// so that the window's first paint finds their glyphs rendered in the font engines' caches.
void AddPieces(const WindowDesc* desc, std::deque<std::function<void()>>& pieces) {
  auto texts = std::make_shared<std::vector<Text>>();
  pieces.push_back([desc, texts] {
    *texts = TextsOf(*desc);
    for (const Text& t : *texts) QFontMetrics(t.font).boundingRect(t.box, t.flags, t.text);
  });
  pieces.push_back([texts] {
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    for (const Text& t : *texts) {
      painter.setFont(t.font);
      painter.drawText(t.box, t.flags, t.text);
    }
    texts->clear();
  });
}

// Runs one piece per turn of the event loop once the watched window has drawn its first frame;
// the first turn only asks which windows to prepare, so nothing of them is gathered before that
// frame. A child of the watched window: if the window goes, the rest is dropped.
class Preparation : public QObject {
 public:
  Preparation(QWidget* shown, std::function<std::vector<const WindowDesc*>()> windows)
      : QObject(shown), windows_(std::move(windows)) {
    g_preparing = true;
    shown->installEventFilter(this);
  }
  ~Preparation() override { g_preparing = false; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // A timer, so that the frame is flushed to the screen before the first piece runs.
      QTimer::singleShot(0, this, &Preparation::next);
    }
    return false;
  }

 private:
  void next() {
    if (windows_) {
      for (const WindowDesc* desc : windows_()) AddPieces(desc, pieces_);
      windows_ = nullptr;
    } else if (!pieces_.empty()) {
      const auto piece = std::move(pieces_.front());
      pieces_.pop_front();
      piece();
    } else {
      g_preparing = false;
      deleteLater();
      return;
    }
    QTimer::singleShot(0, this, &Preparation::next);
  }

  std::function<std::vector<const WindowDesc*>()> windows_;
  std::deque<std::function<void()>> pieces_;
};

}  // namespace

void PrepareInIdleTime(QWidget* shown, std::function<std::vector<const WindowDesc*>()> windows) {
  if (shown && windows) new Preparation(shown, std::move(windows));
}

bool PreparingInIdleTime() {
  return g_preparing;
}

}  // namespace veltaro::ui::qt
