#pragma once
// Boost's wide XML output archive, writing exactly its bytes, with its text
// handed to the stream a piece at a time.
//
// Boost writes every element name through a multibyte-to-wide conversion
// that makes and destroys a UTF-8 locale facet for each tag, and every
// character with its own call of the stream: in a document of thousands of
// elements that is most of the time a save takes. The names and marks the
// archive writes are ASCII and are written here as they stand, and the text
// is handed to the stream's buffer in runs of a few thousand characters;
// any other narrow text still takes Boost's own way.
//
// By default it writes the layout of the older Boost generation, archive
// version 3, which the older program reads: no "item_version" in
// collections, numbers in that generation's text ("0.5", "10"), binary
// objects in base64 lines of 72 characters with that generation's padding,
// and two line ends after the root's end tag. Its newer layout, version 18,
// is Boost's own to the byte.
#include <boost/archive/xml_woarchive.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/nvp.hpp>
#include <string>

namespace PardeloStravon {

class XmlWOArchive : public boost::archive::xml_woarchive_impl<XmlWOArchive> {
 public:
  enum class Generation { older, boost };
  static constexpr unsigned OlderArchiveVersion = 3;

  explicit XmlWOArchive(std::wostream& os, Generation generation = Generation::older);
  ~XmlWOArchive() override;

 protected:
  friend class boost::archive::detail::interface_oarchive<XmlWOArchive>;
  friend class boost::archive::basic_xml_oarchive<XmlWOArchive>;
  friend class boost::archive::save_access;

  // Everything else Boost writes straight into the stream: what the
  // archive holds goes first.
  template <class T>
  void save(const T& t) {
    Flush();
    boost::archive::xml_woarchive_impl<XmlWOArchive>::save(t);
  }
  void save(const char* s);
  void save(const std::wstring& ws);
  void save(const std::string& s);
  void save(float f);
  void save(double d);

  using boost::archive::xml_woarchive_impl<XmlWOArchive>::save_override;
  // The older generation's collections hold "count" and "item" only.
  void save_override(const boost::serialization::nvp<const boost::serialization::item_version_type>& t);

 public:
  void put(wchar_t c);
  void put(const char* s);
  void save_binary(const void* address, std::size_t count);

 private:
  void CheckStream();
  void WriteHeader();
  void WriteNumber(const char* text);
  void PutRaw(const wchar_t* s, std::size_t n);
  void Flush();
  void PutNarrow(const char* s, std::size_t n);
  void SaveOlderBinary(const unsigned char* bytes, std::size_t count);
  template <class Char>
  void WriteEscaped(const Char* s, std::size_t n);

  bool older_;
  // The text not yet in the stream: handing it over a character or a tag
  // at a time cost a third of a save.
  static constexpr std::size_t Held = 4096;
  wchar_t held_[Held];
  std::size_t heldCount_ = 0;
};

}  // namespace PardeloStravon

BOOST_SERIALIZATION_REGISTER_ARCHIVE(PardeloStravon::XmlWOArchive)
