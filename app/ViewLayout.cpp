#include "app/ViewLayout.h"

#include <QRect>
#include <QScrollBar>

#include "app/Form1.h"
#include "app/MoreTools.h"
#include "core/WindowRegions.h"

namespace ink {

namespace {
QRect ToQRect(const PixelRect& r) { return QRect(r.x, r.y, r.width, r.height); }
}  // namespace

void PlaceViewRegions(Form1& form, QSize surface) {
  const WindowRegions regions = RegionsForSurface(surface.width(), surface.height());
  form.picBack()->setGeometry(ToQRect(regions.picBack));
  form.picXScroll()->setGeometry(ToQRect(regions.horizontalBar));
  form.picYScroll()->setGeometry(ToQRect(regions.verticalBar));
  form.moreTools()->move(regions.moreToolsLeft, form.moreTools()->y());
}

}  // namespace ink
