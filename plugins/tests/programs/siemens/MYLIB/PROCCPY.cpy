           DISPLAY "AUS COPY".
