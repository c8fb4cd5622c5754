// The help pages and the README name menus as the user finds them: every menu path a page
// marks ("View > Options") is a path of the menus in the page's language,
// and no path is left unmarked where the check cannot see it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "document/gui/DocCommands.h"
#include "document/gui/MenuResources.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextConv.h"
#include "platform/gui/ProgramIds.h"
#include "tests/support/CatalogueFixture.h"

namespace {

using namespace PardeloStravon;

// A label as a page names it: no mnemonic mark, no shortcut, no dots.
std::wstring Plain(std::wstring text) {
  text = MenuLabel(text);
  std::wstring out;
  for (wchar_t c : text)
    if (c != L'&') out += c;
  while (!out.empty() && (out.back() == L'.' || out.back() == L' ' || out.back() == L'\u2026')) out.pop_back();
  return out;
}

// Every path "Popup > Item" and "Popup > Popup > Item" of the menus with and
// without a document, as the current language shows them.
std::set<std::wstring> MenuPaths() {
  std::map<int, const std::wstring*> tokens;
  for (const MenuItemToken& t : MenuItemTokens()) tokens[t.id] = t.token;
  std::set<std::wstring> paths;
  // Without a document the manual and help items keep their own texts.
  std::set<int> ownTexts;
  std::function<void(const std::vector<MenuEntry>&, const std::wstring&)> walk =
      [&](const std::vector<MenuEntry>& items, const std::wstring& prefix) {
        for (const MenuEntry& e : items) {
          if (e.kind == MenuEntry::popup) {
            walk(e.items, prefix + Plain(DictText(CTW_POP_Format_options)) + L" > ");
          } else if (e.kind == MenuEntry::item) {
            auto t = tokens.find(e.id);
            const bool own = ownTexts.count(e.id) || t == tokens.end();
            paths.insert(prefix + Plain(own ? e.text : DictText(*t->second)));
          }
        }
      };
  for (int id : {IDR_MAINFRAME, IDR_OPTIONS, IDR_STATUS, IDR_GRAPHIC, IDR_PROGRAM}) {
    const std::vector<MenuEntry>& popups = MenuResource(id);
    const std::vector<const std::wstring*> titles =
        popups.size() == 3 ? std::vector{&CTW_POP_File, &CTW_POP_View, &CTW_POP_Help}
                           : std::vector{&CTW_POP_File, &CTW_POP_Edit, &CTW_POP_View, &CTW_POP_Window, &CTW_POP_Help};
    ownTexts = id == IDR_MAINFRAME ? std::set<int>{Platform::ID_INSTRUMENT_USER_MANUALS, Platform::ID_PROGRAM_HELP}
                                   : std::set<int>{};
    for (std::size_t p = 0; p < popups.size() && p < titles.size(); ++p)
      walk(popups[p].items, Plain(DictText(*titles[p])) + L" > ");
  }
  return paths;
}

std::wstring Unescape(std::wstring text) {
  for (const auto& [from, to] : {std::pair<std::wstring, std::wstring>{L"&gt;", L">"}, {L"&lt;", L"<"},
                                 {L"&amp;", L"&"}, {L"\n", L" "}}) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::wstring::npos; at += to.size())
      text.replace(at, from.size(), to);
  }
  return std::regex_replace(text, std::wregex(L" +"), L" ");
}

TEST(HelpPages, EveryMenuPathAPageNamesIsInTheMenusOfItsLanguage) {
  TestSupport::LoadShippedCatalogue();
  const std::vector<DictLanguage> languages = DictLanguages();
  ASSERT_GE(languages.size(), 2u);
  for (std::size_t language = 0; language < languages.size(); ++language) {
    const std::string code = ToUtf8(languages[language].first);
    SCOPED_TRACE(code);
    SetCurrentLanguage(language);
    const std::set<std::wstring> paths = MenuPaths();
    const std::filesystem::path page = std::filesystem::path(VANTOR_HELP_SOURCE_DIR) / ("Vantor_" + code + ".html");
    std::ifstream in(page);
    ASSERT_TRUE(in) << page;
    const std::wstring html =
        FromUtf8(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));

    const std::wregex marked(L"<span class=\"menu\">([^<]*)</span>");
    std::size_t named = 0;
    for (std::wsregex_iterator it(html.begin(), html.end(), marked), end; it != end; ++it, ++named) {
      const std::wstring path = Unescape((*it)[1].str());
      EXPECT_TRUE(paths.count(path)) << ToUtf8(path) << " is not a menu path in " << page;
    }
    EXPECT_GT(named, 0u) << page;
    // A path outside the marks would escape the check.
    const std::wstring rest = std::regex_replace(html, marked, L"");
    EXPECT_EQ(rest.find(L"&gt;"), std::wstring::npos)
        << "unmarked menu path near: " << ToUtf8(rest.substr(rest.find(L"&gt;") - std::min<std::size_t>(40, rest.find(L"&gt;")), 80));
  }
  SetCurrentLanguage(0);
}

// The README names menus as the user finds them in English: each path it
// quotes ("Help > Program help") is one of the menus, and no path stands
// unquoted in the older way ("File Close"), where the check cannot see it.
TEST(Readme, EveryMenuPathItQuotesIsInTheEnglishMenus) {
  TestSupport::LoadShippedCatalogue();
  const std::vector<DictLanguage> languages = DictLanguages();
  std::size_t english = 0;
  while (english < languages.size() && languages[english].first != L"en") ++english;
  ASSERT_LT(english, languages.size());
  SetCurrentLanguage(english);
  const std::set<std::wstring> paths = MenuPaths();
  const std::filesystem::path readme = std::filesystem::path(VANTOR_HELP_SOURCE_DIR).parent_path() / "README.md";
  std::ifstream in(readme);
  ASSERT_TRUE(in) << readme;
  const std::wstring text = std::regex_replace(
      FromUtf8(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())),
      std::wregex(L"\\s+"), L" ");
  const std::wregex quoted(L"\"([^\"]+ > [^\"]+)\"");
  std::size_t named = 0;
  for (std::wsregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it, ++named)
    EXPECT_TRUE(paths.count((*it)[1].str())) << ToUtf8((*it)[1].str()) << " is not a menu path";
  EXPECT_GT(named, 5u);
  const std::wstring rest = std::regex_replace(text, quoted, L"");
  for (const std::wstring& path : paths) {
    const std::size_t mark = path.find(L" > ");
    if (path.find(L" > ", mark + 3) != std::wstring::npos) continue;
    const std::wstring unmarked = path.substr(0, mark) + L" " + path.substr(mark + 3);
    EXPECT_EQ(rest.find(unmarked + L" "), std::wstring::npos) << "unquoted menu path: " << ToUtf8(unmarked);
    EXPECT_EQ(rest.find(path), std::wstring::npos) << "unquoted menu path: " << ToUtf8(path);
  }
  SetCurrentLanguage(0);
}

}  // namespace
