# Interface texts, language files, the settings file and the INI reading and writing under both.
set(core_texts_sources
  texts/accesskeys.cpp texts/accesskeys.h
  texts/interlang.cpp texts/interlang.h
  texts/interlangfile.cpp texts/interlangfile.h
  texts/languagelocale.cpp texts/languagelocale.h
  texts/profile.cpp texts/profile.h
  texts/profileline.cpp texts/profileline.h
  texts/profiletext.cpp texts/profiletext.h
  texts/profilewriter.cpp texts/profilewriter.h
  texts/settings.cpp texts/settings.h
)
