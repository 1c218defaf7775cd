000100 AUTHOR. GENERAL LEDGER TEAM.                                     IDCOPY  
000200 INSTALLATION. HEAD OFFICE DP.                                    IDCOPY  
