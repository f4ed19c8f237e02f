# The test file: reading it with expat, writing it, and the XML details of both.
set(core_testfile_sources
  testfile/booltext.cpp testfile/booltext.h
  testfile/filekind.cpp testfile/filekind.h
  testfile/filelog.cpp testfile/filelog.h
  testfile/inputfile.cpp testfile/inputfile.h
  testfile/outputfile.cpp testfile/outputfile.h
  testfile/testfile.h testfile/testfilereader.cpp testfile/testfilewriter.cpp
  testfile/testfilebuilder.cpp testfile/testfilebuilder.h
  testfile/utf8text.h
  testfile/xmlencoding.cpp testfile/xmlencoding.h
  testfile/xmlerror.cpp testfile/xmlerror.h
  testfile/xmlescape.cpp testfile/xmlescape.h
  testfile/xmlnodereader.cpp testfile/xmlnodereader.h
)
