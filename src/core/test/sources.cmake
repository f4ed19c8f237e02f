# The test and its item models: questions and answers, the overview, texts shown in list rows.
set(core_test_sources
  test/answerlist.cpp test/answerlist.h
  test/document.cpp test/document.h
  test/linebreaks.cpp test/linebreaks.h
  test/model.cpp test/model.h
  test/onelinetext.cpp test/onelinetext.h
  test/overview.cpp test/overview.h
  test/question.cpp test/question.h
)
