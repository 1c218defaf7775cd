// The Siemens and IDMS stand-ins that StatementsTest.grammar maps live with the Siemens grammar
// (grammars/siemens/SiemensStandIns.cpp); this file is kept for the corpus check's source list.
