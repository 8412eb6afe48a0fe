// A classic script: its globals reach the modules; "</script>" inside it
// must not end its element.
window.classicText = 'a </script> inside a string';
