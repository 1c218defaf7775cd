000100     DISPLAY 'STEP-X DONE'.                                       PROCSTP 
