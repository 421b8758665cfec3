// brevio-screenshot-floor WIDTH HEIGHT FILE: the least a screenshot can cost, for the benchmark
// of `brevio --screenshot`.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: brevio-screenshot-floor WIDTH HEIGHT FILE\n");
    return 2;
  }
  const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
  // atoi gives 0 for text that is not a number, so "abc" is refused here along with zero and
  // negative sizes.
  if (w <= 0 || h <= 0) return 2;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string("Liberation Sans 24");
  pango_layout_set_font_description(layout, desc);
  // A length of -1 tells Pango that the text ends at its null byte.
  pango_layout_set_text(layout, "Brevio", -1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, 20, 20);
  pango_cairo_show_layout(cr, layout);
  // The one check is enough for a surface that could not be created: cairo then hands back an
  // error surface, drawing on it does nothing, and this call returns its error.
  const bool ok = cairo_surface_write_to_png(s, argv[3]) == CAIRO_STATUS_SUCCESS;
  pango_font_description_free(desc);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return ok ? 0 : 1;
}
