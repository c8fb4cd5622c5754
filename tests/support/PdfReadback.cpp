/*
 * Runs poppler's command-line tools through a shell pipe and reads back what they print or write.
 * Every tool call goes through ShellOutput, and RasterizePdfPage's image is a PNG written next to
 * the PDF and then loaded. HasInk and InkMarginMm only scan pixels, so they work on any image, not
 * just rasterized pages.
 */
#include "tests/support/PdfReadback.h"

#include <algorithm>

#include <cstdio>
#include <sstream>

namespace TestSupport {
namespace {

// Single quotes keep a path with spaces as one shell word.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

std::string ShellOutput(const std::string& command) {
  std::string out;
  // A failed popen gives an empty string, and the command's exit status from pclose is not looked
  // at; callers only see whether output came.
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

int PdfPageCount(const std::filesystem::path& pdf) {
  std::istringstream info(ShellOutput("pdfinfo " + Quoted(pdf) + " 2>/dev/null"));
  for (std::string line; std::getline(info, line);)
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  return -1;
}

std::string PdfPageText(const std::filesystem::path& pdf, int page) {
  const std::string p = std::to_string(page);
  return ShellOutput("pdftotext -layout -enc UTF-8 -f " + p + " -l " + p + " " + Quoted(pdf) + " - 2>/dev/null");
}

wxImage RasterizePdfPage(const std::filesystem::path& pdf, int page, int ppi) {
  const std::filesystem::path stem = pdf.parent_path() / (pdf.stem().string() + "-p" + std::to_string(page));
  const std::string p = std::to_string(page);
  // With -singlefile, pdftoppm names its output stem.png with no page suffix, which is the path
  // loaded below.
  ShellOutput("pdftoppm -r " + std::to_string(ppi) + " -f " + p + " -l " + p + " -singlefile -png " + Quoted(pdf) + " " +
      Quoted(stem));
  wxImage image;
  const std::filesystem::path png = stem.string() + ".png";
  if (std::filesystem::exists(png)) image.LoadFile(png.string(), wxBITMAP_TYPE_PNG);
  return image;
}

bool HasInk(const wxImage& image) {
  if (!image.IsOk()) return false;
  const unsigned char* data = image.GetData();
  const long n = static_cast<long>(image.GetWidth()) * image.GetHeight();
  for (long i = 0; i < n; ++i)
    if (data[3 * i] < 160 && data[3 * i + 1] < 160 && data[3 * i + 2] < 160) return true;
  return false;
}

double InkMarginMm(const wxImage& page, int ppi) {
  if (!page.IsOk() || ppi <= 0) return 1e9;
  const int w = page.GetWidth(), h = page.GetHeight();
  // w + h is more than any distance to an edge, so it marks a page with no ink. For example, 59 px
  // at 150 ppi gives 59 * 25.4 / 150 ≈ 9.99 mm.
  int least = w + h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (page.GetRed(x, y) < 235 || page.GetGreen(x, y) < 235 || page.GetBlue(x, y) < 235)
        least = std::min({least, x, y, w - 1 - x, h - 1 - y});
  return least == w + h ? 1e9 : least * 25.4 / ppi;
}

}  // namespace TestSupport
